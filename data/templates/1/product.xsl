<?xml version="1.0" encoding="utf-8"?>
<!--
  Body template of product pages: pictures beside the name, code, price and
  options; then the page's text, the specifications, custom fields and
  shipping data, the product's history and the page's closing text.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tolvex="urn:tolvex:xml-generation"
    xmlns:str="http://exslt.org/strings"
    xmlns:exsl="http://exslt.org/common"
    exclude-result-prefixes="tolvex str exsl">

  <!-- The product's own objects. -->
  <tolvex:xml-generation-rule><TagName>Product</TagName><Action>Object</Action><ItemId>current</ItemId><ClassXmlTag>Product</ClassXmlTag><ClassXmlTag>ProductSpecs</ClassXmlTag><ClassXmlTag>ProductShipping</ClassXmlTag><ClassXmlTag>ProductImages</ClassXmlTag><ClassXmlTag>MultipleAdditionalImages</ClassXmlTag><ClassXmlTag>Prices</ClassXmlTag><ClassXmlTag>ProductOptions</ClassXmlTag></tolvex:xml-generation-rule>
  <!-- Its custom field values and the definitions that name the fields. -->
  <tolvex:xml-generation-rule><TagName>CustomFields</TagName><Action>AllObjects</Action><ItemId>current</ItemId><ClassXmlTag>ProductAdditionalField</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>FieldDefinitions</TagName><Action>AllChilds</Action><ItemId>AdditionalItemsRoot</ItemId><ItemType>AdditionalField</ItemType><ClassXmlTag>CommonNames</ClassXmlTag></tolvex:xml-generation-rule>
  <!-- Its options, each with its values. -->
  <tolvex:xml-generation-rule><TagName>Options</TagName><Action>MemberObjectAndChilds</Action><ItemId>current</ItemId><ClassXmlTag>ProductOptions</ClassXmlTag><MemberXmlTag>Options</MemberXmlTag><IncludeClassXmlTag>CommonNames</IncludeClassXmlTag><ItemTagName>Option</ItemTagName></tolvex:xml-generation-rule>
  <!-- Price schedules (name, currency, visibility) and the default currency. -->
  <tolvex:xml-generation-rule><TagName>PriceSchedules</TagName><Action>AllChilds</Action><ItemId>PriceSchedulesRoot</ItemId><ItemType>PriceSchedule</ItemType><ClassXmlTag>CommonPriceSchedule</ClassXmlTag><ClassXmlTag>CommonNames</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>DefaultCurrency</TagName><Action>Object</Action><ItemId>706</ItemId><ClassXmlTag>CatalogProperty</ClassXmlTag></tolvex:xml-generation-rule>
  <!-- The shopping cart (catalog properties 731 and 734) and its settings. -->
  <tolvex:xml-generation-rule><TagName>Cart</TagName><Action>Object</Action><ItemId>731</ItemId><ClassXmlTag>CatalogProperty</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>CartAccount</TagName><Action>Object</Action><ItemId>734</ItemId><ClassXmlTag>CatalogProperty</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>CartSettings</TagName><Action>Object</Action><ItemId>Company</ItemId><ClassXmlTag>PaypalSettings</ClassXmlTag></tolvex:xml-generation-rule>
  <!-- The address of the published site (catalog property 718), for the full address of the cart's logo. -->
  <tolvex:xml-generation-rule><TagName>SiteAddress</TagName><Action>Object</Action><ItemId>718</ItemId><ClassXmlTag>CatalogProperty</ClassXmlTag></tolvex:xml-generation-rule>

  <xsl:key name="option-value" match="Options/Option/Childs/CommonNames" use="@ItemId"/>
  <xsl:key name="field-name" match="FieldDefinitions/CommonNames" use="@ItemId"/>
  <xsl:key name="schedule-name" match="PriceSchedules/CommonNames" use="@ItemId"/>

  <!-- The cart chosen in the catalog's options: "paypal", "paypalbuyitnow",
       "rfq", "yes" (a custom cart), another cart's name, or none. -->
  <xsl:variable name="cart" select="normalize-space($page-root/Cart/CatalogProperty/PropertyValue)"/>
  <xsl:variable name="paypal-account" select="normalize-space($page-root/CartAccount/CatalogProperty/PropertyValue)"/>
  <!-- PayPal knows an account by its address: a text that is no address gets no form. -->
  <xsl:variable name="paypal-account-valid"><xsl:call-template name="is-email"><xsl:with-param name="text" select="$paypal-account"/></xsl:call-template></xsl:variable>
  <xsl:variable name="cart-settings" select="$page-root/CartSettings/PaypalSettings"/>
  <!-- The published site's address without its closing "/" (one typed
       without its scheme is a web address); empty when the catalog does not
       know it. -->
  <xsl:variable name="site-typed" select="normalize-space($page-root/SiteAddress/CatalogProperty/PropertyValue)"/>
  <xsl:variable name="site-trimmed">
    <xsl:call-template name="without-closing-slashes"><xsl:with-param name="text" select="$site-typed"/></xsl:call-template>
  </xsl:variable>
  <xsl:variable name="site-address">
    <xsl:if test="string($site-trimmed)">
      <xsl:if test="not(contains($site-trimmed, '://'))">http://</xsl:if>
      <xsl:value-of select="$site-trimmed"/>
    </xsl:if>
  </xsl:variable>
  <xsl:template name="without-closing-slashes">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="substring($text, string-length($text)) = '/'">
        <xsl:call-template name="without-closing-slashes"><xsl:with-param name="text" select="substring($text, 1, string-length($text) - 1)"/></xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="body">
    <xsl:variable name="p" select="$page-root/Product"/>
    <xsl:variable name="own-name"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$p/Product/Name"/></xsl:call-template></xsl:variable>
    <xsl:variable name="name">
      <xsl:choose>
        <xsl:when test="normalize-space($own-name)"><xsl:value-of select="$own-name"/></xsl:when>
        <xsl:otherwise><xsl:call-template name="page-name"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <article class="product">
      <div class="detail">
        <xsl:call-template name="product-gallery">
          <xsl:with-param name="p" select="$p"/>
          <xsl:with-param name="name" select="$name"/>
        </xsl:call-template>
        <div class="summary">
          <xsl:call-template name="page-heading"><xsl:with-param name="text" select="$name"/></xsl:call-template>
          <xsl:if test="normalize-space($p/Product/Code)">
            <p class="product-code">
              <xsl:call-template name="res"><xsl:with-param name="id">product-code</xsl:with-param></xsl:call-template>
              <xsl:value-of select="concat(': ', $p/Product/Code)"/>
            </p>
          </xsl:if>
          <xsl:call-template name="price-summary"><xsl:with-param name="prices" select="$p/Prices"/></xsl:call-template>
          <xsl:variable name="description"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$p/Product/Description"/></xsl:call-template></xsl:variable>
          <xsl:if test="normalize-space($description)"><p class="lead"><xsl:call-template name="lines"><xsl:with-param name="text" select="$description"/></xsl:call-template></p></xsl:if>
          <xsl:call-template name="product-cart">
            <xsl:with-param name="p" select="$p"/>
            <xsl:with-param name="name" select="$name"/>
          </xsl:call-template>
          <xsl:call-template name="product-options"/>
        </div>
      </div>
      <xsl:call-template name="product-prices"><xsl:with-param name="p" select="$p"/></xsl:call-template>
      <xsl:call-template name="page-text"><xsl:with-param name="part">top</xsl:with-param></xsl:call-template>
      <xsl:call-template name="product-facts"><xsl:with-param name="p" select="$p"/></xsl:call-template>
      <xsl:variable name="history"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$p/Product/History"/></xsl:call-template></xsl:variable>
      <xsl:if test="normalize-space($history)">
        <section class="section" aria-labelledby="history-title">
          <h2 id="history-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">history</xsl:with-param></xsl:call-template></h2>
          <p><xsl:value-of select="$history"/></p>
        </section>
      </xsl:if>
      <xsl:call-template name="page-text"><xsl:with-param name="part">bottom</xsl:with-param></xsl:call-template>
    </article>
  </xsl:template>

  <!-- The main picture (linked to the full-size one) and the further pictures. -->
  <xsl:template name="product-gallery">
    <xsl:param name="p"/>
    <xsl:param name="name"/>
    <xsl:variable name="main" select="($p/ProductImages/MainImage[Image] | $p/ProductImages/ThumbnailImage[Image])[1]"/>
    <xsl:variable name="large" select="$p/ProductImages/LargeImage/Image[ImageData/Size &gt; 0]"/>
    <xsl:variable name="more" select="$p/MultipleAdditionalImages/AdditionalImage[Image/ImageData/Size &gt; 0]"/>
    <xsl:if test="$main or $more">
      <div class="gallery">
        <xsl:if test="$main">
          <div class="gallery-main">
            <xsl:call-template name="photo">
              <xsl:with-param name="ref" select="$main"/>
              <xsl:with-param name="alt" select="$name"/>
              <xsl:with-param name="lazy" select="false()"/>
              <xsl:with-param name="full" select="$large"/>
            </xsl:call-template>
          </div>
        </xsl:if>
        <xsl:if test="$more">
          <ul class="gallery-more">
            <xsl:attribute name="aria-label"><xsl:call-template name="res"><xsl:with-param name="id">pictures</xsl:with-param></xsl:call-template></xsl:attribute>
            <xsl:for-each select="$more">
              <li>
                <a href="../images/{Image/@ItemId}.{Image/ImageData/FileExt}">
                  <xsl:call-template name="image">
                    <xsl:with-param name="ref" select="."/>
                    <xsl:with-param name="alt" select="concat($name, ' (', position() + 1, ')')"/>
                  </xsl:call-template>
                </a>
              </li>
            </xsl:for-each>
          </ul>
        </xsl:if>
      </div>
    </xsl:if>
  </xsl:template>

  <!-- The price table, when the public sees more than one price row: the
       schedule of each row (named when the rows have more than one), the
       options and stock code of its combination, its minimum quantity and
       the price with its currency. Rows follow the schedules' order. -->
  <xsl:template name="product-prices">
    <xsl:param name="p"/>
    <xsl:variable name="rows" select="$p/Prices/Price/Price[not(key('hidden-schedule', PriceSchedule/@ItemId))]"/>
    <xsl:if test="count($rows) &gt; 1">
      <xsl:variable name="named" select="$rows[PriceSchedule/@ItemId != $rows[1]/PriceSchedule/@ItemId]"/>
      <xsl:variable name="with-options" select="$rows/OptionItemId[@ItemId]"/>
      <xsl:variable name="with-codes" select="$with-options and $p/ProductOptions/OptionObjects/ProductOption[normalize-space(SKU)]"/>
      <section class="section" aria-labelledby="prices-title">
        <h2 id="prices-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">prices</xsl:with-param></xsl:call-template></h2>
        <div class="table-scroll" tabindex="0" role="group" aria-labelledby="prices-title">
          <table class="data-table stack-narrow">
            <thead>
              <tr>
                <xsl:if test="$named"><th scope="col"><xsl:call-template name="res"><xsl:with-param name="id">price-schedule</xsl:with-param></xsl:call-template></th></xsl:if>
                <xsl:if test="$with-options"><th scope="col"><xsl:call-template name="res"><xsl:with-param name="id">options</xsl:with-param></xsl:call-template></th></xsl:if>
                <xsl:if test="$with-codes"><th scope="col"><xsl:call-template name="res"><xsl:with-param name="id">stock-code</xsl:with-param></xsl:call-template></th></xsl:if>
                <xsl:if test="$rows[MinimumQuantity &gt; 1]"><th scope="col" class="number"><xsl:call-template name="res"><xsl:with-param name="id">minimum-quantity</xsl:with-param></xsl:call-template></th></xsl:if>
                <th scope="col" class="number"><xsl:call-template name="res"><xsl:with-param name="id">price</xsl:with-param></xsl:call-template></th>
              </tr>
            </thead>
            <tbody>
              <xsl:for-each select="$rows">
                <xsl:sort select="count(key('schedule', PriceSchedule/@ItemId)/preceding-sibling::CommonPriceSchedule)" data-type="number"/>
                <tr>
                  <xsl:if test="$named">
                    <td>
                      <xsl:attribute name="data-label"><xsl:call-template name="res"><xsl:with-param name="id">price-schedule</xsl:with-param></xsl:call-template></xsl:attribute>
                      <xsl:call-template name="text"><xsl:with-param name="nodes" select="key('schedule-name', PriceSchedule/@ItemId)[1]/ItemName"/></xsl:call-template>
                    </td>
                  </xsl:if>
                  <xsl:if test="$with-options">
                    <td>
                      <xsl:attribute name="data-label"><xsl:call-template name="res"><xsl:with-param name="id">options</xsl:with-param></xsl:call-template></xsl:attribute>
                      <xsl:call-template name="combination-names"><xsl:with-param name="ids" select="OptionItemId[@ItemId]"/></xsl:call-template>
                    </td>
                  </xsl:if>
                  <xsl:if test="$with-codes">
                    <td>
                      <xsl:attribute name="data-label"><xsl:call-template name="res"><xsl:with-param name="id">stock-code</xsl:with-param></xsl:call-template></xsl:attribute>
                      <xsl:call-template name="combination-code"><xsl:with-param name="p" select="$p"/><xsl:with-param name="ids" select="OptionItemId[@ItemId]"/></xsl:call-template>
                    </td>
                  </xsl:if>
                  <xsl:if test="$rows[MinimumQuantity &gt; 1]">
                    <td class="number">
                      <xsl:attribute name="data-label"><xsl:call-template name="res"><xsl:with-param name="id">minimum-quantity</xsl:with-param></xsl:call-template></xsl:attribute>
                      <xsl:if test="MinimumQuantity &gt; 1"><xsl:value-of select="MinimumQuantity"/></xsl:if>
                    </td>
                  </xsl:if>
                  <td class="number">
                    <xsl:attribute name="data-label"><xsl:call-template name="res"><xsl:with-param name="id">price</xsl:with-param></xsl:call-template></xsl:attribute>
                    <xsl:choose>
                      <xsl:when test="PriceValue &gt; 0 and not(IsRequestForQuote = 1)">
                        <xsl:call-template name="amount">
                          <xsl:with-param name="value" select="PriceValue"/>
                          <xsl:with-param name="currency"><xsl:call-template name="row-currency"><xsl:with-param name="row" select="."/></xsl:call-template></xsl:with-param>
                        </xsl:call-template>
                      </xsl:when>
                      <xsl:otherwise><xsl:call-template name="res"><xsl:with-param name="id">price-on-request</xsl:with-param></xsl:call-template></xsl:otherwise>
                    </xsl:choose>
                  </td>
                </tr>
              </xsl:for-each>
            </tbody>
          </table>
        </div>
      </section>
    </xsl:if>
  </xsl:template>

  <!-- The names of the option values Ids, joined by commas. -->
  <xsl:template name="combination-names">
    <xsl:param name="ids"/>
    <xsl:for-each select="$ids">
      <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
      <xsl:call-template name="text"><xsl:with-param name="nodes" select="key('option-value', @ItemId)[1]/ItemName"/></xsl:call-template>
    </xsl:for-each>
  </xsl:template>

  <!-- The ids of option values as one text, in ascending order, each
       followed by ";": the same for the same combination. -->
  <xsl:template name="combination-key">
    <xsl:param name="ids"/>
    <xsl:for-each select="$ids">
      <xsl:sort select="@ItemId" data-type="number"/>
      <xsl:value-of select="concat(@ItemId, ';')"/>
    </xsl:for-each>
  </xsl:template>

  <!-- The stock code of the combination of the option values Ids; empty
       when it has none. -->
  <xsl:template name="combination-code">
    <xsl:param name="p"/>
    <xsl:param name="ids"/>
    <xsl:if test="$ids">
      <xsl:variable name="wanted"><xsl:call-template name="combination-key"><xsl:with-param name="ids" select="$ids"/></xsl:call-template></xsl:variable>
      <xsl:variable name="codes">
        <xsl:for-each select="$p/ProductOptions/OptionObjects/ProductOption[normalize-space(SKU)]">
          <xsl:variable name="own"><xsl:call-template name="combination-key"><xsl:with-param name="ids" select="OptionItemId[@ItemId]"/></xsl:call-template></xsl:variable>
          <xsl:if test="$own = $wanted"><xsl:value-of select="concat(normalize-space(SKU), '&#10;')"/></xsl:if>
        </xsl:for-each>
      </xsl:variable>
      <xsl:value-of select="substring-before($codes, '&#10;')"/>
    </xsl:if>
  </xsl:template>

  <!-- Each option with its values, then the stock codes of the
       combinations that have one. -->
  <xsl:template name="product-options">
    <xsl:variable name="options" select="/Page/Options/Option[Childs/CommonNames]"/>
    <xsl:if test="$options">
      <dl class="facts">
        <xsl:for-each select="$options">
          <div class="fact">
            <dt><xsl:call-template name="text"><xsl:with-param name="nodes" select="CommonNames/ItemName"/></xsl:call-template></dt>
            <dd>
              <ul class="tags">
                <xsl:for-each select="Childs/CommonNames">
                  <li><xsl:call-template name="text"><xsl:with-param name="nodes" select="ItemName"/></xsl:call-template></li>
                </xsl:for-each>
              </ul>
            </dd>
          </div>
        </xsl:for-each>
      </dl>
      <xsl:variable name="coded" select="$page-root/Product/ProductOptions/OptionObjects/ProductOption[normalize-space(SKU)][OptionItemId[key('option-value', @ItemId)]]"/>
      <xsl:if test="$coded">
        <div class="table-scroll" tabindex="0" role="group" aria-labelledby="stock-codes-title">
          <table class="data-table combinations">
            <caption id="stock-codes-title"><xsl:call-template name="res"><xsl:with-param name="id">stock-codes</xsl:with-param></xsl:call-template></caption>
            <thead>
              <tr>
                <th scope="col"><xsl:call-template name="res"><xsl:with-param name="id">options</xsl:with-param></xsl:call-template></th>
                <th scope="col"><xsl:call-template name="res"><xsl:with-param name="id">stock-code</xsl:with-param></xsl:call-template></th>
              </tr>
            </thead>
            <tbody>
              <xsl:for-each select="$coded">
                <tr>
                  <td><xsl:call-template name="combination-names"><xsl:with-param name="ids" select="OptionItemId[@ItemId]"/></xsl:call-template></td>
                  <td><xsl:value-of select="normalize-space(SKU)"/></td>
                </tr>
              </xsl:for-each>
            </tbody>
          </table>
        </div>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <!-- ==== buying ========================================================
       What the catalog's cart offers on the product page. PayPal's cart
       ("paypal") and Buy It Now ("paypalbuyitnow") sell every public price
       row for one piece, so that each price the page lists for one piece
       is the price the visitor pays: one form for each row, named by its
       schedule when the rows are of more than one, with the row's options
       and the stock code of its combination. A row for any combination of
       a product with options sells the combinations that have no row of
       their own in its schedule: the buyer chooses the values in the form
       when it sells every combination and none has a stock code; otherwise
       each combination with a stock code gets a form of its own and the
       others are chosen from one list. A product without such a price gets
       no button, and PayPal's forms need the PayPal account. "rfq" asks for
       a quote by e-mail to the company; a custom cart ("yes") or another
       cart gets forms with the same fields, sent to the other cart when its
       name is a web address. -->
  <xsl:template name="product-cart">
    <xsl:param name="p"/>
    <xsl:param name="name"/>
    <xsl:variable name="rows" select="$p/Prices/Price/Price[not(key('hidden-schedule', PriceSchedule/@ItemId))]"/>
    <!-- A price with decimals in a currency without them cannot be charged as it is shown. -->
    <xsl:variable name="buyable" select="$rows[PriceValue &gt; 0][not(IsRequestForQuote = 1)][not(MinimumQuantity &gt; 1)]
                                              [PriceValue = floor(PriceValue) or not(contains($zero-decimal-currencies, concat(' ', normalize-space(key('schedule', PriceSchedule/@ItemId)/CurrencyCode), ' ')))]
                                              [PriceValue = floor(PriceValue) or normalize-space(key('schedule', PriceSchedule/@ItemId)/CurrencyCode) or not(contains($zero-decimal-currencies, concat(' ', normalize-space($page-root/DefaultCurrency/CatalogProperty/PropertyValue), ' ')))]"/>
    <xsl:variable name="paypal" select="($cart = 'paypal' or $cart = 'paypalbuyitnow') and $paypal-account-valid = 'yes'"/>
    <xsl:choose>
      <xsl:when test="$cart = 'rfq'">
        <xsl:variable name="email" select="normalize-space($page-root/Company/CommonCompanyInfo/CompanyEmail)"/>
        <xsl:variable name="email-valid"><xsl:call-template name="is-email"><xsl:with-param name="text" select="$email"/></xsl:call-template></xsl:variable>
        <xsl:if test="$email-valid = 'yes'">
          <xsl:variable name="subject">
            <xsl:call-template name="res"><xsl:with-param name="id">request-quote</xsl:with-param></xsl:call-template>
            <xsl:value-of select="concat(': ', $name)"/>
            <xsl:if test="normalize-space($p/Product/Code)"><xsl:value-of select="concat(' (', normalize-space($p/Product/Code), ')')"/></xsl:if>
          </xsl:variable>
          <p class="buy"><a class="button" href="mailto:{$email}?subject={str:encode-uri(string($subject), true())}"><xsl:call-template name="res"><xsl:with-param name="id">request-quote</xsl:with-param></xsl:call-template></a></p>
        </xsl:if>
      </xsl:when>
      <xsl:when test="not($buyable) or $cart = '' or $cart = 'no'"/>
      <xsl:when test="($cart = 'paypal' or $cart = 'paypalbuyitnow') and not($paypal)"/>
      <xsl:otherwise>
        <xsl:variable name="options" select="$page-root/Options/Option[Childs/CommonNames]"/>
        <xsl:variable name="named" select="boolean($buyable[string(PriceSchedule/@ItemId) != string($buyable[1]/PriceSchedule/@ItemId)])"/>
        <div class="buy">
          <xsl:for-each select="$buyable">
            <xsl:sort select="count(key('schedule', PriceSchedule/@ItemId)/preceding-sibling::CommonPriceSchedule)" data-type="number"/>
            <xsl:variable name="ids" select="OptionItemId[@ItemId][key('option-value', @ItemId)]"/>
            <xsl:choose>
              <xsl:when test="$ids or not($options)">
                <xsl:call-template name="cart-form">
                  <xsl:with-param name="p" select="$p"/>
                  <xsl:with-param name="name" select="$name"/>
                  <xsl:with-param name="row" select="."/>
                  <xsl:with-param name="several" select="count($buyable) &gt; 1"/>
                  <xsl:with-param name="named" select="$named"/>
                </xsl:call-template>
              </xsl:when>
              <xsl:otherwise>
                <xsl:call-template name="any-combination-forms">
                  <xsl:with-param name="p" select="$p"/>
                  <xsl:with-param name="name" select="$name"/>
                  <xsl:with-param name="row" select="."/>
                  <xsl:with-param name="buyable" select="$buyable"/>
                  <xsl:with-param name="options" select="$options"/>
                  <xsl:with-param name="named" select="$named"/>
                </xsl:call-template>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:for-each>
          <xsl:if test="$cart = 'paypal'">
            <form class="cart-form cart-view" action="https://www.paypal.com/cgi-bin/webscr" method="post">
              <input type="hidden" name="cmd" value="_cart"/>
              <input type="hidden" name="display" value="1"/>
              <input type="hidden" name="business" value="{$paypal-account}"/>
              <button type="submit" class="button button-secondary"><xsl:call-template name="res"><xsl:with-param name="id">view-cart</xsl:with-param></xsl:call-template></button>
            </form>
          </xsl:if>
        </div>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The forms of the price row Row, which is for any combination of the
       Options: the combinations without a row of their own among Buyable
       in Row's schedule, at Row's price. -->
  <xsl:template name="any-combination-forms">
    <xsl:param name="p"/>
    <xsl:param name="name"/>
    <xsl:param name="row"/>
    <xsl:param name="buyable"/>
    <xsl:param name="options"/>
    <xsl:param name="named"/>
    <xsl:variable name="schedule" select="string($row/PriceSchedule/@ItemId)"/>
    <xsl:variable name="own" select="$buyable[string(PriceSchedule/@ItemId) = $schedule][OptionItemId[@ItemId][key('option-value', @ItemId)]]"/>
    <xsl:variable name="coded" select="$p/ProductOptions/OptionObjects/ProductOption[normalize-space(SKU)][OptionItemId[@ItemId]]"/>
    <xsl:variable name="count"><xsl:call-template name="combination-count"><xsl:with-param name="options" select="$options"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="not($own) and not($coded)">
        <!-- The one price buys every combination under the product's code. -->
        <xsl:call-template name="cart-form">
          <xsl:with-param name="p" select="$p"/>
          <xsl:with-param name="name" select="$name"/>
          <xsl:with-param name="row" select="$row"/>
          <xsl:with-param name="several" select="count($buyable) &gt; 1"/>
          <xsl:with-param name="named" select="$named"/>
          <xsl:with-param name="choose" select="true()"/>
        </xsl:call-template>
      </xsl:when>
      <!-- Too many combinations to list: only the rows of their own are sold. -->
      <xsl:when test="$count &gt; $most-combinations"/>
      <xsl:otherwise>
        <xsl:variable name="all"><xsl:call-template name="combinations"><xsl:with-param name="options" select="$options"/></xsl:call-template></xsl:variable>
        <xsl:variable name="left-tree">
          <xsl:for-each select="exsl:node-set($all)/c">
            <xsl:variable name="c" select="."/>
            <!-- A row covers the combinations that hold all of its values. -->
            <xsl:if test="not($own[not(OptionItemId[@ItemId][not(contains($c/@ids, concat(';', @ItemId, ';')))])])">
              <c ids="{@ids}" names="{@names}">
                <xsl:attribute name="sku">
                  <xsl:value-of select="normalize-space($coded[count(OptionItemId[@ItemId]) = count($c/v)][not(OptionItemId[@ItemId][not(contains($c/@ids, concat(';', @ItemId, ';')))])][1]/SKU)"/>
                </xsl:attribute>
                <xsl:copy-of select="v"/>
              </c>
            </xsl:if>
          </xsl:for-each>
        </xsl:variable>
        <xsl:variable name="left" select="exsl:node-set($left-tree)/c"/>
        <xsl:variable name="plain" select="$left[not(string(@sku))]"/>
        <!-- Forms are made with the page as the context, where the keys look. -->
        <xsl:for-each select="$left[string(@sku)] | $plain[count($plain) = 1]">
          <xsl:variable name="combo" select="."/>
          <xsl:for-each select="$row">
            <xsl:call-template name="cart-form">
              <xsl:with-param name="p" select="$p"/>
              <xsl:with-param name="name" select="$name"/>
              <xsl:with-param name="row" select="$row"/>
              <xsl:with-param name="several" select="true()"/>
              <xsl:with-param name="named" select="$named"/>
              <xsl:with-param name="combo" select="$combo"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:for-each>
        <xsl:if test="count($plain) &gt; 1">
          <xsl:for-each select="$row">
            <xsl:call-template name="cart-form">
              <xsl:with-param name="p" select="$p"/>
              <xsl:with-param name="name" select="$name"/>
              <xsl:with-param name="row" select="$row"/>
              <xsl:with-param name="several" select="true()"/>
              <xsl:with-param name="named" select="$named"/>
              <xsl:with-param name="choices" select="$plain"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:if>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The most combinations a row for any combination lists. -->
  <xsl:variable name="most-combinations" select="250"/>

  <!-- How many combinations the values of the Options make. -->
  <xsl:template name="combination-count">
    <xsl:param name="options"/>
    <xsl:param name="product" select="1"/>
    <xsl:choose>
      <xsl:when test="not($options) or $product &gt; $most-combinations"><xsl:value-of select="$product"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="combination-count">
          <xsl:with-param name="options" select="$options[position() &gt; 1]"/>
          <xsl:with-param name="product" select="$product * count($options[1]/Childs/CommonNames)"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Every combination of the values of the Options, in their order: an
       element c each, with the value ids (";12;15;") and names ("M, Blue")
       and for each option an element v with its name and the value's. -->
  <xsl:template name="combinations">
    <xsl:param name="options"/>
    <xsl:param name="ids" select="';'"/>
    <xsl:param name="names" select="''"/>
    <xsl:param name="values" select="/.."/>
    <xsl:choose>
      <xsl:when test="not($options)">
        <c ids="{$ids}" names="{$names}"><xsl:copy-of select="$values"/></c>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="rest" select="$options[position() &gt; 1]"/>
        <xsl:variable name="option"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$options[1]/CommonNames/ItemName"/></xsl:call-template></xsl:variable>
        <xsl:for-each select="$options[1]/Childs/CommonNames">
          <xsl:variable name="value"><xsl:call-template name="text"><xsl:with-param name="nodes" select="ItemName"/></xsl:call-template></xsl:variable>
          <xsl:variable name="v"><xsl:copy-of select="$values"/><v option="{$option}" value="{$value}"/></xsl:variable>
          <xsl:call-template name="combinations">
            <xsl:with-param name="options" select="$rest"/>
            <xsl:with-param name="ids" select="concat($ids, @ItemId, ';')"/>
            <xsl:with-param name="names" select="concat($names, substring(', ', 1, 2 * boolean(string($names))), $value)"/>
            <xsl:with-param name="values" select="exsl:node-set($v)/v"/>
          </xsl:call-template>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The form that buys the price row Row: for its own combination; for
       the combination Combo (an element of "combinations"); for one of the
       combinations Choices, chosen from a list; or, with Choose, for the
       values the buyer chooses option by option. -->
  <xsl:template name="cart-form">
    <xsl:param name="p"/>
    <xsl:param name="name"/>
    <xsl:param name="row"/>
    <xsl:param name="several"/>
    <xsl:param name="named" select="false()"/>
    <xsl:param name="combo" select="/.."/>
    <xsl:param name="choices" select="/.."/>
    <xsl:param name="choose" select="false()"/>
    <xsl:variable name="ids" select="$row/OptionItemId[@ItemId][key('option-value', @ItemId)]"/>
    <xsl:variable name="sku">
      <xsl:choose>
        <xsl:when test="$combo"><xsl:value-of select="$combo/@sku"/></xsl:when>
        <xsl:otherwise><xsl:call-template name="combination-code"><xsl:with-param name="p" select="$p"/><xsl:with-param name="ids" select="$ids"/></xsl:call-template></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="item-number">
      <xsl:choose>
        <xsl:when test="string($sku)"><xsl:value-of select="$sku"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="normalize-space($p/Product/Code)"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="currency"><xsl:call-template name="row-currency"><xsl:with-param name="row" select="$row"/></xsl:call-template></xsl:variable>
    <xsl:variable name="paypal" select="$cart = 'paypal' or $cart = 'paypalbuyitnow'"/>
    <form class="cart-form" method="post" accept-charset="utf-8">
      <xsl:choose>
        <xsl:when test="$paypal"><xsl:attribute name="action">https://www.paypal.com/cgi-bin/webscr</xsl:attribute></xsl:when>
        <xsl:when test="starts-with($cart, 'http://') or starts-with($cart, 'https://')"><xsl:attribute name="action"><xsl:value-of select="$cart"/></xsl:attribute></xsl:when>
      </xsl:choose>
      <xsl:if test="not($paypal)"><xsl:attribute name="data-cart"><xsl:value-of select="$cart"/></xsl:attribute></xsl:if>
      <xsl:choose>
        <xsl:when test="$cart = 'paypal'">
          <input type="hidden" name="cmd" value="_cart"/>
          <input type="hidden" name="add" value="1"/>
        </xsl:when>
        <xsl:when test="$cart = 'paypalbuyitnow'"><input type="hidden" name="cmd" value="_xclick"/></xsl:when>
      </xsl:choose>
      <xsl:if test="$paypal">
        <input type="hidden" name="business" value="{$paypal-account}"/>
        <!-- The page's encoding, so that names with letters beyond ASCII arrive as typed. -->
        <input type="hidden" name="charset" value="utf-8"/>
      </xsl:if>
      <input type="hidden" name="item_name" value="{$name}"/>
      <xsl:if test="string($item-number)"><input type="hidden" name="item_number" value="{$item-number}"/></xsl:if>
      <input type="hidden" name="amount">
        <xsl:attribute name="value"><xsl:call-template name="plain-amount"><xsl:with-param name="value" select="$row/PriceValue"/><xsl:with-param name="currency" select="$currency"/></xsl:call-template></xsl:attribute>
      </input>
      <xsl:if test="string($currency)"><input type="hidden" name="currency_code" value="{$currency}"/></xsl:if>
      <xsl:if test="not($paypal)"><input type="hidden" name="quantity" value="1"/></xsl:if>
      <xsl:choose>
        <xsl:when test="$combo">
          <xsl:for-each select="$combo/v">
            <input type="hidden" name="on{position() - 1}" value="{@option}"/>
            <input type="hidden" name="os{position() - 1}" value="{@value}"/>
          </xsl:for-each>
        </xsl:when>
        <xsl:when test="$choices">
          <!-- One list of the combinations this price buys. -->
          <xsl:variable name="option">
            <xsl:for-each select="$choices[1]/v">
              <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
              <xsl:value-of select="@option"/>
            </xsl:for-each>
          </xsl:variable>
          <input type="hidden" name="on0" value="{$option}"/>
          <label class="cart-choice">
            <span><xsl:value-of select="$option"/></span>
            <select name="os0">
              <xsl:for-each select="$choices">
                <option value="{@names}"><xsl:value-of select="@names"/></option>
              </xsl:for-each>
            </select>
          </label>
        </xsl:when>
        <xsl:when test="$ids">
          <xsl:for-each select="$ids">
            <xsl:variable name="value" select="key('option-value', @ItemId)[1]"/>
            <input type="hidden" name="on{position() - 1}">
              <xsl:attribute name="value"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$value/../../CommonNames/ItemName"/></xsl:call-template></xsl:attribute>
            </input>
            <input type="hidden" name="os{position() - 1}">
              <xsl:attribute name="value"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$value/ItemName"/></xsl:call-template></xsl:attribute>
            </input>
          </xsl:for-each>
        </xsl:when>
        <xsl:when test="$choose">
          <!-- A price for every combination: the buyer chooses each value. -->
          <xsl:for-each select="$page-root/Options/Option[Childs/CommonNames]">
            <xsl:variable name="option"><xsl:call-template name="text"><xsl:with-param name="nodes" select="CommonNames/ItemName"/></xsl:call-template></xsl:variable>
            <input type="hidden" name="on{position() - 1}" value="{$option}"/>
            <label class="cart-choice">
              <span><xsl:value-of select="$option"/></span>
              <select name="os{position() - 1}">
                <xsl:for-each select="Childs/CommonNames">
                  <xsl:variable name="text"><xsl:call-template name="text"><xsl:with-param name="nodes" select="ItemName"/></xsl:call-template></xsl:variable>
                  <option value="{$text}"><xsl:value-of select="$text"/></option>
                </xsl:for-each>
              </select>
            </label>
          </xsl:for-each>
        </xsl:when>
      </xsl:choose>
      <xsl:if test="$paypal">
        <xsl:variable name="s" select="$cart-settings"/>
        <xsl:if test="$s/Shipping &gt; 0">
          <input type="hidden" name="shipping">
            <xsl:attribute name="value"><xsl:call-template name="plain-amount"><xsl:with-param name="value" select="$s/Shipping"/><xsl:with-param name="currency" select="$currency"/></xsl:call-template></xsl:attribute>
          </input>
        </xsl:if>
        <xsl:if test="$s/Shipping2 &gt; 0">
          <input type="hidden" name="shipping2">
            <xsl:attribute name="value"><xsl:call-template name="plain-amount"><xsl:with-param name="value" select="$s/Shipping2"/><xsl:with-param name="currency" select="$currency"/></xsl:call-template></xsl:attribute>
          </input>
        </xsl:if>
        <xsl:if test="$s/NoNote = 1"><input type="hidden" name="no_note" value="1"/></xsl:if>
        <!-- "No Shipping" (the cart works out no shipping: the costs typed
             are charged) asks for no address, unless a cost is charged:
             what is shipped needs the buyer's address, which the payment
             page then requires (2). -->
        <xsl:if test="$s/NoShipping = 1">
          <xsl:choose>
            <xsl:when test="$s/Shipping &gt; 0 or $s/Shipping2 &gt; 0"><input type="hidden" name="no_shipping" value="2"/></xsl:when>
            <xsl:otherwise><input type="hidden" name="no_shipping" value="1"/></xsl:otherwise>
          </xsl:choose>
        </xsl:if>
        <xsl:if test="normalize-space($s/Custom)"><input type="hidden" name="custom" value="{$s/Custom}"/></xsl:if>
        <xsl:variable name="logo" select="$s/PaypalLogo/Image[ImageData/Size &gt; 0][1]"/>
        <!-- PayPal needs the logo's full address: the published site's
             pictures folder. Without the site's address the logo is left
             out (publishing logs why). -->
        <xsl:if test="$logo and string($site-address)">
          <input type="hidden" name="image_url" value="{$site-address}/images/{$logo/@ItemId}.{$logo/ImageData/FileExt}"/>
        </xsl:if>
      </xsl:if>
      <xsl:if test="$several">
        <span class="cart-variant">
          <xsl:if test="$named">
            <xsl:call-template name="text"><xsl:with-param name="nodes" select="key('schedule-name', $row/PriceSchedule/@ItemId)[1]/ItemName"/></xsl:call-template>
            <xsl:if test="$combo or $ids"><xsl:text>: </xsl:text></xsl:if>
          </xsl:if>
          <xsl:choose>
            <xsl:when test="$combo"><xsl:value-of select="$combo/@names"/></xsl:when>
            <xsl:when test="$ids"><xsl:call-template name="combination-names"><xsl:with-param name="ids" select="$ids"/></xsl:call-template></xsl:when>
            <xsl:when test="not($named)"><xsl:value-of select="$name"/></xsl:when>
          </xsl:choose>
          <xsl:if test="string($sku)"><small><xsl:value-of select="$sku"/></small></xsl:if>
        </span>
        <span class="cart-price">
          <xsl:call-template name="amount"><xsl:with-param name="value" select="$row/PriceValue"/><xsl:with-param name="currency" select="$currency"/></xsl:call-template>
        </span>
      </xsl:if>
      <button type="submit" class="button">
        <xsl:call-template name="res">
          <xsl:with-param name="id"><xsl:choose><xsl:when test="$cart = 'paypalbuyitnow'">buy-now</xsl:when><xsl:otherwise>add-to-cart</xsl:otherwise></xsl:choose></xsl:with-param>
        </xsl:call-template>
      </button>
    </form>
  </xsl:template>

  <!-- A colour: its sample and its value ("#RRGGBB"), which names it for
       those who do not see the sample. -->
  <xsl:template name="color-swatch">
    <xsl:param name="hex"/>
    <span class="color"><span class="swatch" style="background-color:{$hex}"></span><xsl:value-of select="$hex"/></span>
  </xsl:template>

  <!-- Specifications, custom fields and shipping data as one list. -->
  <xsl:template name="product-facts">
    <xsl:param name="p"/>
    <xsl:variable name="s" select="$p/ProductSpecs"/>
    <xsl:variable name="h" select="$p/ProductShipping"/>
    <xsl:variable name="fields" select="/Page/CustomFields/ProductAdditionalField[FieldData[normalize-space()]]"/>
    <xsl:variable name="unit" select="normalize-space($s/DimensionsUnit)"/>
    <xsl:variable name="material"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$s/Material"/></xsl:call-template></xsl:variable>
    <xsl:variable name="packing"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$s/PackingDetails"/></xsl:call-template></xsl:variable>
    <!-- The colours chosen on the "Colors" tab and the dominant colour's
         sample (stored blue first), as "#RRGGBB". -->
    <xsl:variable name="dominant-rgb" select="normalize-space($s/DominantRGB)"/>
    <xsl:variable name="dominant">
      <xsl:if test="string-length($dominant-rgb) = 6 and translate($dominant-rgb, '0123456789abcdefABCDEF', '') = ''">
        <xsl:value-of select="concat('#', translate(concat(substring($dominant-rgb, 5, 2), substring($dominant-rgb, 3, 2), substring($dominant-rgb, 1, 2)), 'abcdef', 'ABCDEF'))"/>
      </xsl:if>
    </xsl:variable>
    <xsl:variable name="colors" select="$s/RGB[string-length(normalize-space()) = 6 and translate(normalize-space(), '0123456789abcdefABCDEF', '') = '']"/>
    <xsl:if test="$fields or $colors or normalize-space(concat($s/Width, $s/Length, $s/Height, $s/Diameter, $s/Weight,
                  $material, $packing, $s/DominantColor, $dominant, $h/MonthlyCapacity, $h/PreparationTimeToShip))">
      <section class="section" aria-labelledby="specs-title">
        <h2 id="specs-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">specifications</xsl:with-param></xsl:call-template></h2>
        <dl class="facts">
          <xsl:call-template name="measure"><xsl:with-param name="label">width</xsl:with-param><xsl:with-param name="value" select="$s/Width"/><xsl:with-param name="unit" select="$unit"/></xsl:call-template>
          <xsl:call-template name="measure"><xsl:with-param name="label">length</xsl:with-param><xsl:with-param name="value" select="$s/Length"/><xsl:with-param name="unit" select="$unit"/></xsl:call-template>
          <xsl:call-template name="measure"><xsl:with-param name="label">height</xsl:with-param><xsl:with-param name="value" select="$s/Height"/><xsl:with-param name="unit" select="$unit"/></xsl:call-template>
          <xsl:call-template name="measure"><xsl:with-param name="label">diameter</xsl:with-param><xsl:with-param name="value" select="$s/Diameter"/><xsl:with-param name="unit" select="$unit"/></xsl:call-template>
          <xsl:call-template name="measure"><xsl:with-param name="label">weight</xsl:with-param><xsl:with-param name="value" select="$s/Weight"/><xsl:with-param name="unit" select="normalize-space($s/WeightUnit)"/></xsl:call-template>
          <xsl:call-template name="fact"><xsl:with-param name="label">material</xsl:with-param><xsl:with-param name="value" select="$material"/></xsl:call-template>
          <xsl:if test="normalize-space($s/DominantColor) or string($dominant)">
            <div class="fact">
              <dt><xsl:call-template name="res"><xsl:with-param name="id">dominant-color</xsl:with-param></xsl:call-template></dt>
              <dd>
                <xsl:if test="string($dominant)">
                  <xsl:call-template name="color-swatch"><xsl:with-param name="hex" select="$dominant"/></xsl:call-template>
                  <xsl:if test="normalize-space($s/DominantColor)"><xsl:text> </xsl:text></xsl:if>
                </xsl:if>
                <xsl:value-of select="normalize-space($s/DominantColor)"/>
              </dd>
            </div>
          </xsl:if>
          <xsl:if test="$colors">
            <div class="fact">
              <dt><xsl:call-template name="res"><xsl:with-param name="id">colors</xsl:with-param></xsl:call-template></dt>
              <dd>
                <xsl:for-each select="$colors">
                  <xsl:if test="position() &gt; 1"><xsl:text> </xsl:text></xsl:if>
                  <xsl:call-template name="color-swatch"><xsl:with-param name="hex" select="concat('#', translate(normalize-space(), 'abcdef', 'ABCDEF'))"/></xsl:call-template>
                </xsl:for-each>
              </dd>
            </div>
          </xsl:if>
          <xsl:call-template name="fact"><xsl:with-param name="label">packing-details</xsl:with-param><xsl:with-param name="value" select="$packing"/></xsl:call-template>
          <xsl:call-template name="fact"><xsl:with-param name="label">monthly-capacity</xsl:with-param><xsl:with-param name="value" select="$h/MonthlyCapacity"/></xsl:call-template>
          <xsl:call-template name="fact"><xsl:with-param name="label">preparation-time</xsl:with-param><xsl:with-param name="value" select="$h/PreparationTimeToShip"/></xsl:call-template>
          <xsl:for-each select="$fields">
            <div class="fact">
              <dt><xsl:call-template name="text"><xsl:with-param name="nodes" select="key('field-name', AdditionalField/@ItemId)[1]/ItemName"/></xsl:call-template></dt>
              <dd><xsl:call-template name="text"><xsl:with-param name="nodes" select="FieldData"/></xsl:call-template></dd>
            </div>
          </xsl:for-each>
        </dl>
      </section>
    </xsl:if>
  </xsl:template>

  <!-- A measure with its unit. -->
  <xsl:template name="measure">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <xsl:param name="unit"/>
    <xsl:if test="normalize-space($value)">
      <xsl:call-template name="fact">
        <xsl:with-param name="label" select="$label"/>
        <xsl:with-param name="value" select="normalize-space(concat($value, ' ', $unit))"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

</xsl:stylesheet>
