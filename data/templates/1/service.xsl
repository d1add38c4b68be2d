<?xml version="1.0" encoding="utf-8"?>
<!--
  Body template of service pages: the service's name and description, its
  price (a one-time price, or a price for each period of a subscription,
  with its installation price; followed by the service's units, "per
  person") and what the catalog's cart offers to pay
  it; a package's services, each linked to its page; then the page's text.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tolvex="urn:tolvex:xml-generation"
    xmlns:str="http://exslt.org/strings"
    exclude-result-prefixes="tolvex str">

  <!-- The service, the default currency and the catalog's cart. -->
  <tolvex:xml-generation-rule><TagName>Service</TagName><Action>Object</Action><ItemId>current</ItemId><ClassXmlTag>Service</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>DefaultCurrency</TagName><Action>Object</Action><ItemId>706</ItemId><ClassXmlTag>CatalogProperty</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>Cart</TagName><Action>Object</Action><ItemId>731</ItemId><ClassXmlTag>CatalogProperty</ClassXmlTag></tolvex:xml-generation-rule>
  <!-- A package's entries, and the services of the site to name them by their GUID. -->
  <tolvex:xml-generation-rule><TagName>PackageEntries</TagName><Action>AllObjects</Action><ItemId>current</ItemId><ClassXmlTag>ServicePackage</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>AllServices</TagName><Action>AllChilds</Action><ItemId>WebTreeRoot</ItemId><ItemType>Service</ItemType><ClassXmlTag>CommonNames</ClassXmlTag><ClassXmlTag>Service</ClassXmlTag><ItemTagName>Entry</ItemTagName></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>CartAccount</TagName><Action>Object</Action><ItemId>734</ItemId><ClassXmlTag>CatalogProperty</ClassXmlTag></tolvex:xml-generation-rule>

  <!-- The cart chosen in the catalog's options, as on product pages. -->
  <xsl:variable name="service-cart" select="normalize-space($page-root/Cart/CatalogProperty/PropertyValue)"/>
  <xsl:variable name="service-paypal-account" select="normalize-space($page-root/CartAccount/CatalogProperty/PropertyValue)"/>
  <xsl:variable name="service-paypal-account-valid"><xsl:call-template name="is-email"><xsl:with-param name="text" select="$service-paypal-account"/></xsl:call-template></xsl:variable>

  <xsl:template name="body">
    <xsl:variable name="s" select="$page-root/Service/Service"/>
    <xsl:variable name="name"><xsl:call-template name="page-name"/></xsl:variable>
    <article class="product service">
      <div class="summary">
        <xsl:call-template name="page-heading"/>
        <xsl:variable name="description"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$s/Description"/></xsl:call-template></xsl:variable>
        <xsl:if test="normalize-space($description)"><p class="lead"><xsl:call-template name="lines"><xsl:with-param name="text" select="$description"/></xsl:call-template></p></xsl:if>
        <xsl:if test="$s and not($s/IsNotActive = 1)">
          <xsl:call-template name="service-price"><xsl:with-param name="s" select="$s"/></xsl:call-template>
          <xsl:call-template name="service-cart"><xsl:with-param name="s" select="$s"/><xsl:with-param name="name" select="$name"/></xsl:call-template>
        </xsl:if>
      </div>
      <xsl:if test="$s/IsPackage = 1"><xsl:call-template name="package-services"/></xsl:if>
      <xsl:call-template name="page-text"><xsl:with-param name="part">top</xsl:with-param></xsl:call-template>
      <xsl:call-template name="page-text"><xsl:with-param name="part">bottom</xsl:with-param></xsl:call-template>
    </article>
  </xsl:template>

  <!-- What a package holds: each service named and linked to its page, with
       its restrictions; an entry whose service is gone is left out. -->
  <xsl:template name="package-services">
    <xsl:variable name="services" select="$page-root/AllServices/Entry[Service]"/>
    <xsl:variable name="rows">
      <xsl:for-each select="$page-root/PackageEntries/ServicePackage">
        <xsl:variable name="guid"><xsl:call-template name="text"><xsl:with-param name="nodes" select="ServiceGUID"/></xsl:call-template></xsl:variable>
        <xsl:variable name="service" select="$services[Service/GUID[normalize-space() = normalize-space($guid)]][1]"/>
        <xsl:if test="normalize-space($guid) and $service">
          <li>
            <a>
              <xsl:attribute name="href"><xsl:call-template name="page-url"><xsl:with-param name="id" select="$service/CommonNames/@TreeItemId"/></xsl:call-template></xsl:attribute>
              <xsl:call-template name="name-text"><xsl:with-param name="nodes" select="$service/CommonNames/ItemName"/></xsl:call-template>
            </a>
            <xsl:variable name="restrictions"><xsl:call-template name="text"><xsl:with-param name="nodes" select="Restrictions"/></xsl:call-template></xsl:variable>
            <xsl:if test="normalize-space($restrictions)"><xsl:value-of select="concat(' (', normalize-space($restrictions), ')')"/></xsl:if>
          </li>
        </xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:if test="normalize-space($rows)">
      <section class="section" aria-labelledby="package-title">
        <h2 id="package-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">package-services</xsl:with-param></xsl:call-template></h2>
        <ul class="package-services"><xsl:copy-of select="$rows"/></ul>
      </section>
    </xsl:if>
  </xsl:template>

  <!-- The service's currency: its own, else the catalog's default. -->
  <xsl:template name="service-currency">
    <xsl:param name="s"/>
    <xsl:choose>
      <xsl:when test="normalize-space($s/CurrencyCode)"><xsl:value-of select="normalize-space($s/CurrencyCode)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$catalog-currency"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Whether the service is paid for each period (a subscription with a period that ends). -->
  <xsl:template name="service-recurring">
    <xsl:param name="s"/>
    <xsl:if test="not($s/IsOneTimeService = 1) and contains(' day week month quater year ', concat(' ', normalize-space($s/Period), ' '))">yes</xsl:if>
  </xsl:template>

  <!-- The price: the cost, "/ period" for a subscription, and the installation price. -->
  <xsl:template name="service-price">
    <xsl:param name="s"/>
    <xsl:variable name="currency"><xsl:call-template name="service-currency"><xsl:with-param name="s" select="$s"/></xsl:call-template></xsl:variable>
    <xsl:variable name="recurring"><xsl:call-template name="service-recurring"><xsl:with-param name="s" select="$s"/></xsl:call-template></xsl:variable>
    <!-- What the price is for ("per person", "per night"), as the service names it. -->
    <xsl:variable name="units"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$s/Units"/></xsl:call-template></xsl:variable>
    <xsl:if test="$s/Cost &gt; 0">
      <p class="price">
        <span class="price-label"><xsl:call-template name="res"><xsl:with-param name="id">price</xsl:with-param></xsl:call-template>: </span>
        <span class="price-value">
          <xsl:call-template name="amount"><xsl:with-param name="value" select="$s/Cost"/><xsl:with-param name="currency" select="$currency"/></xsl:call-template>
          <xsl:if test="$recurring = 'yes'"><xsl:text> / </xsl:text><xsl:call-template name="list-text"><xsl:with-param name="node" select="$s/Period"/></xsl:call-template></xsl:if>
          <xsl:if test="normalize-space($units)"><xsl:text> </xsl:text><span class="price-unit"><xsl:value-of select="normalize-space($units)"/></span></xsl:if>
        </span>
      </p>
    </xsl:if>
    <xsl:if test="$recurring = 'yes'"><xsl:call-template name="service-terms"><xsl:with-param name="s" select="$s"/><xsl:with-param name="currency" select="$currency"/></xsl:call-template></xsl:if>
    <xsl:if test="$recurring = 'yes' and $s/InstallationCost &gt; 0">
      <p class="price-note">
        <xsl:call-template name="res"><xsl:with-param name="id">extra-price</xsl:with-param></xsl:call-template>
        <xsl:text>: </xsl:text>
        <xsl:call-template name="amount"><xsl:with-param name="value" select="$s/InstallationCost"/><xsl:with-param name="currency" select="$currency"/></xsl:call-template>
      </p>
    </xsl:if>
  </xsl:template>

  <!-- A subscription's terms: its free trial, its trial at a price, its
       minimum term and its term when it ends. -->
  <xsl:template name="service-terms">
    <xsl:param name="s"/>
    <xsl:param name="currency"/>
    <xsl:variable name="terms">
      <xsl:if test="$s/FreeTrialNumPeriods &gt; 0">
        <li>
          <xsl:call-template name="res"><xsl:with-param name="id">free-trial</xsl:with-param></xsl:call-template>
          <xsl:text>: </xsl:text>
          <xsl:call-template name="periods"><xsl:with-param name="count" select="$s/FreeTrialNumPeriods"/><xsl:with-param name="period" select="$s/FreeTrialPeriod"/></xsl:call-template>
        </li>
      </xsl:if>
      <xsl:if test="$s/TrialNumPeriods &gt; 0">
        <li>
          <xsl:call-template name="res"><xsl:with-param name="id">trial</xsl:with-param></xsl:call-template>
          <xsl:text>: </xsl:text>
          <xsl:call-template name="periods"><xsl:with-param name="count" select="$s/TrialNumPeriods"/><xsl:with-param name="period" select="$s/TrialPeriod"/></xsl:call-template>
          <xsl:text>, </xsl:text>
          <xsl:call-template name="amount"><xsl:with-param name="value" select="$s/TrialCost"/><xsl:with-param name="currency" select="$currency"/></xsl:call-template>
        </li>
      </xsl:if>
      <xsl:if test="$s/MinPeriods &gt; 0">
        <li>
          <xsl:call-template name="res"><xsl:with-param name="id">minimum-term</xsl:with-param></xsl:call-template>
          <xsl:text>: </xsl:text>
          <xsl:call-template name="periods"><xsl:with-param name="count" select="$s/MinPeriods"/><xsl:with-param name="period" select="$s/Period"/></xsl:call-template>
        </li>
      </xsl:if>
      <xsl:if test="$s/MaxPeriods &gt; 0">
        <li>
          <xsl:call-template name="res"><xsl:with-param name="id">term</xsl:with-param></xsl:call-template>
          <xsl:text>: </xsl:text>
          <xsl:call-template name="periods"><xsl:with-param name="count" select="$s/MaxPeriods"/><xsl:with-param name="period" select="$s/Period"/></xsl:call-template>
        </li>
      </xsl:if>
    </xsl:variable>
    <xsl:if test="normalize-space($terms)"><ul class="price-note service-terms"><xsl:copy-of select="$terms"/></ul></xsl:if>
  </xsl:template>

  <!-- A number of periods: "1 month", "3 months" in the page's language. -->
  <xsl:template name="periods">
    <xsl:param name="count"/>
    <xsl:param name="period"/>
    <xsl:value-of select="concat(number($count), ' ')"/>
    <xsl:call-template name="res">
      <xsl:with-param name="id" select="concat('period-', substring('1n', 1 + number(number($count) != 1), 1), '-', normalize-space($period))"/>
    </xsl:call-template>
  </xsl:template>

  <!-- PayPal's code of a period (a quarter is three months) and the count
       in it. -->
  <xsl:template name="paypal-period">
    <xsl:param name="name"/>
    <xsl:param name="count"/>
    <xsl:param name="period"/>
    <xsl:param name="n"/>
    <input type="hidden" name="p{$n}">
      <xsl:attribute name="value"><xsl:choose><xsl:when test="normalize-space($period) = 'quater'"><xsl:value-of select="3 * number($count)"/></xsl:when><xsl:otherwise><xsl:value-of select="number($count)"/></xsl:otherwise></xsl:choose></xsl:attribute>
    </input>
    <input type="hidden" name="t{$n}">
      <xsl:attribute name="value">
        <xsl:choose>
          <xsl:when test="normalize-space($period) = 'day'">D</xsl:when>
          <xsl:when test="normalize-space($period) = 'week'">W</xsl:when>
          <xsl:when test="normalize-space($period) = 'year'">Y</xsl:when>
          <xsl:otherwise>M</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
    </input>
  </xsl:template>

  <!-- What the catalog's cart offers for a service with a price: PayPal's
       cart or Buy It Now (a subscription: PayPal's subscription form with
       the cost for each period), a request for a quote by e-mail ("rfq"),
       or a form for a custom or another cart. A service only in packages,
       or without a price, gets no form. -->
  <xsl:template name="service-cart">
    <xsl:param name="s"/>
    <xsl:param name="name"/>
    <xsl:variable name="cart" select="$service-cart"/>
    <xsl:variable name="paypal" select="$cart = 'paypal' or $cart = 'paypalbuyitnow'"/>
    <xsl:variable name="currency"><xsl:call-template name="service-currency"><xsl:with-param name="s" select="$s"/></xsl:call-template></xsl:variable>
    <xsl:variable name="recurring"><xsl:call-template name="service-recurring"><xsl:with-param name="s" select="$s"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$s/AllowOnlyInPackages = 1"/>
      <xsl:when test="$cart = 'rfq'">
        <xsl:variable name="email" select="normalize-space($page-root/Company/CommonCompanyInfo/CompanyEmail)"/>
        <xsl:variable name="email-valid"><xsl:call-template name="is-email"><xsl:with-param name="text" select="$email"/></xsl:call-template></xsl:variable>
        <xsl:if test="$email-valid = 'yes'">
          <xsl:variable name="subject">
            <xsl:call-template name="res"><xsl:with-param name="id">request-quote</xsl:with-param></xsl:call-template>
            <xsl:value-of select="concat(': ', $name)"/>
          </xsl:variable>
          <p class="buy"><a class="button" href="mailto:{$email}?subject={str:encode-uri(string($subject), true())}"><xsl:call-template name="res"><xsl:with-param name="id">request-quote</xsl:with-param></xsl:call-template></a></p>
        </xsl:if>
      </xsl:when>
      <xsl:when test="not($s/Cost &gt; 0) or $cart = '' or $cart = 'no'"/>
      <xsl:when test="$paypal and $service-paypal-account-valid != 'yes'"/>
      <xsl:otherwise>
        <div class="buy">
          <form class="cart-form" method="post">
            <xsl:choose>
              <xsl:when test="$paypal"><xsl:attribute name="action">https://www.paypal.com/cgi-bin/webscr</xsl:attribute></xsl:when>
              <xsl:when test="starts-with($cart, 'http://') or starts-with($cart, 'https://')"><xsl:attribute name="action"><xsl:value-of select="$cart"/></xsl:attribute></xsl:when>
            </xsl:choose>
            <xsl:if test="not($paypal)"><xsl:attribute name="data-cart"><xsl:value-of select="$cart"/></xsl:attribute></xsl:if>
            <xsl:choose>
              <xsl:when test="$paypal and $recurring = 'yes'">
                <xsl:variable name="period" select="normalize-space($s/Period)"/>
                <input type="hidden" name="cmd" value="_xclick-subscriptions"/>
                <input type="hidden" name="a3" value="{format-number($s/Cost, '0.00')}"/>
                <input type="hidden" name="p3">
                  <xsl:attribute name="value"><xsl:choose><xsl:when test="$period = 'quater'">3</xsl:when><xsl:otherwise>1</xsl:otherwise></xsl:choose></xsl:attribute>
                </input>
                <input type="hidden" name="t3">
                  <xsl:attribute name="value">
                    <xsl:choose>
                      <xsl:when test="$period = 'day'">D</xsl:when>
                      <xsl:when test="$period = 'week'">W</xsl:when>
                      <xsl:when test="$period = 'year'">Y</xsl:when>
                      <xsl:otherwise>M</xsl:otherwise>
                    </xsl:choose>
                  </xsl:attribute>
                </input>
                <input type="hidden" name="src" value="1"/>
                <!-- The trials first (a free one, then one at its price) and
                     the number of payments when the subscription ends. -->
                <xsl:variable name="free" select="$s/FreeTrialNumPeriods &gt; 0"/>
                <xsl:if test="$free">
                  <input type="hidden" name="a1" value="0"/>
                  <xsl:call-template name="paypal-period"><xsl:with-param name="n">1</xsl:with-param><xsl:with-param name="count" select="$s/FreeTrialNumPeriods"/><xsl:with-param name="period" select="$s/FreeTrialPeriod"/></xsl:call-template>
                </xsl:if>
                <xsl:if test="$s/TrialNumPeriods &gt; 0">
                  <xsl:variable name="n"><xsl:choose><xsl:when test="$free">2</xsl:when><xsl:otherwise>1</xsl:otherwise></xsl:choose></xsl:variable>
                  <input type="hidden" name="a{$n}" value="{format-number($s/TrialCost, '0.00')}"/>
                  <xsl:call-template name="paypal-period"><xsl:with-param name="n" select="$n"/><xsl:with-param name="count" select="$s/TrialNumPeriods"/><xsl:with-param name="period" select="$s/TrialPeriod"/></xsl:call-template>
                </xsl:if>
                <xsl:if test="$s/MaxPeriods &gt; 1"><input type="hidden" name="srt" value="{number($s/MaxPeriods)}"/></xsl:if>
              </xsl:when>
              <xsl:when test="$cart = 'paypal'">
                <input type="hidden" name="cmd" value="_cart"/>
                <input type="hidden" name="add" value="1"/>
              </xsl:when>
              <xsl:when test="$cart = 'paypalbuyitnow'"><input type="hidden" name="cmd" value="_xclick"/></xsl:when>
            </xsl:choose>
            <xsl:if test="$paypal"><input type="hidden" name="business" value="{$service-paypal-account}"/></xsl:if>
            <input type="hidden" name="item_name" value="{$name}"/>
            <xsl:if test="normalize-space($s/GUID)"><input type="hidden" name="item_number" value="{normalize-space($s/GUID)}"/></xsl:if>
            <xsl:if test="not($paypal and $recurring = 'yes')"><input type="hidden" name="amount" value="{format-number($s/Cost, '0.00')}"/></xsl:if>
            <xsl:if test="string($currency)"><input type="hidden" name="currency_code" value="{$currency}"/></xsl:if>
            <xsl:if test="not($paypal)"><input type="hidden" name="quantity" value="1"/></xsl:if>
            <button type="submit" class="button">
              <xsl:call-template name="res">
                <xsl:with-param name="id"><xsl:choose><xsl:when test="$cart = 'paypalbuyitnow' or ($paypal and $recurring = 'yes')">buy-now</xsl:when><xsl:otherwise>add-to-cart</xsl:otherwise></xsl:choose></xsl:with-param>
              </xsl:call-template>
            </button>
          </form>
        </div>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
